# Run by cpack after it has made the packages. A zip keeps its members' times, owners and
# permissions in extra fields that CPack fills from the build machine, and the ar archive of a
# .deb keeps the permissions its members had under the build's umask: strip-nondeterminism
# rewrites both to fixed values, with the build's time.
find_program(STRIP_NONDETERMINISM_EXECUTABLE strip-nondeterminism)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        set(normalise --type zip)
    elseif(package MATCHES "\\.deb$")
        set(normalise --type ar --normalizers +ar)
    else()
        continue()
    endif()
    if(NOT STRIP_NONDETERMINISM_EXECUTABLE)
        message(WARNING "strip-nondeterminism not found: ${package} shows how it was built")
        continue()
    endif()
    execute_process(COMMAND ${STRIP_NONDETERMINISM_EXECUTABLE} ${normalise}
                            --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
