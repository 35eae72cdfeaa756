/* The yardstick of peak memory: the smallest program that starts as a console program of its
 * kind does (setlocale from the environment, libedit's readline linked for terminals) and runs
 * the same dialogue by plain stdio: entries read by scanf, results written by printf into stdio's
 * own buffer. Its peak is what the C library, the locale and libedit cost any such program;
 * bench/peak_memory.sh holds caliber's against it.
 *   small_stdio_program < entries */
#include <editline/readline.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static const char MENU[] = "1: caliber -> mm, 2: mm -> caliber\n";

int main(void) {
    setlocale(LC_ALL, "");
    if (isatty(STDIN_FILENO)) { /* as at a terminal, where the line is edited */
        char* line = readline("> ");
        free(line);
        return 0;
    }
    fputs(MENU, stdout);
    int choice = 0;
    float value = 0.0f;
    while (scanf("%d %f", &choice, &value) == 2) {
        if (choice == 1) printf("diameter %.1fmm\n", value * 0.254f);
        else printf("%.f caliber\n", value / 0.254f);
        fputs(MENU, stdout);
    }
    return 0;
}
