#!/usr/bin/env bash
# The zsh completion: runs zsh_completion.zsh, which drives an interactive zsh.
#   zsh_completion.sh COMPLETION_DIR
# Exits 77 (reported as skipped) where zsh, its zpty module or iconv is missing.
set -uo pipefail
command -v zsh >/dev/null || { echo "zsh is not installed: skipped"; exit 77; }
command -v iconv >/dev/null || { echo "iconv is not installed: skipped"; exit 77; }
exec zsh -f "$(dirname "${BASH_SOURCE[0]}")/zsh_completion.zsh" "$@"
