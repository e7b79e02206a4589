# Run by cpack after it has made the packages: a zip keeps its members' times, owners and
# permissions in extra fields that CPack fills from the build machine; strip-nondeterminism
# rewrites them to fixed values with the build's time.
find_program(STRIP_NONDETERMINISM_EXECUTABLE strip-nondeterminism)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.zip$")
        continue()
    endif()
    if(NOT STRIP_NONDETERMINISM_EXECUTABLE)
        message(WARNING "strip-nondeterminism not found: ${package} records when it was built")
        continue()
    endif()
    execute_process(COMMAND ${STRIP_NONDETERMINISM_EXECUTABLE} --type zip
                            --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
