#!/usr/bin/env bash
# The zsh completion: runs zsh_completion.zsh, which drives an interactive zsh.
#   zsh_completion.sh COMPLETION_DIR
# Says what is missing and exits 77 (skipped) where zsh, its zpty module or iconv is missing.
set -uo pipefail
command -v zsh >/dev/null || { echo "skipped: zsh is not installed"; exit 77; }
command -v iconv >/dev/null || { echo "skipped: iconv is not installed"; exit 77; }
exec zsh -f "$(dirname "${BASH_SOURCE[0]}")/zsh_completion.zsh" "$@"
