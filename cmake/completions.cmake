# The shell completions, each where its shell looks for those of installed programs:
# bash-completion loads the file named after the command on first use, Debian's zsh has
# vendor-completions in fpath, and fish reads vendor_completions.d. install(FILES) gives them
# mode 0644 whatever the mode of the sources: they are read, never run.
set(caliber_completions ${PROJECT_SOURCE_DIR}/packaging/completions)
install(FILES ${caliber_completions}/caliber.bash RENAME caliber
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${caliber_completions}/_caliber
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${caliber_completions}/caliber.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
