# Run by cpack once the files are installed in its staging folder, before it packs them. Every
# file and folder takes the build's time, so no package records when it was built; and every
# one is readable by all, as installed files must be, whatever the umask of the build (folders
# that cpack itself makes would follow it).
execute_process(COMMAND chmod -R u+rwX,go+rX,go-w ${CPACK_TEMPORARY_DIRECTORY}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH}
                        {} +
                COMMAND_ERROR_IS_FATAL ANY)
