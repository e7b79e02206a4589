# Run by cpack once the files are installed in its staging folder, before it packs them: every
# file and folder takes the build's time, so no package records when it was built (the
# installer keeps each file's time and sets it on the user's copy).
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH}
                        {} +
                COMMAND_ERROR_IS_FATAL ANY)
