# Builds that anyone can repeat bit for bit: the same sources give the same programs and
# packages whatever the folder, the time, the user, the locale or the umask of the build.
# scripts/check-reproducible.sh builds twice under different conditions and compares.

# The one time that stands for "now" in whatever the build writes: SOURCE_DATE_EPOCH when the
# caller sets it, else the time of the last commit, else noon of the release day.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(VELMORA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE VELMORA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_failed ERROR_QUIET)
    if(git_failed OR NOT VELMORA_SOURCE_DATE_EPOCH)
        execute_process(COMMAND date -u -d "${VELMORA_RELEASE_DATE} 12:00" +%s
                        OUTPUT_VARIABLE VELMORA_SOURCE_DATE_EPOCH
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
if(NOT VELMORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR
            "SOURCE_DATE_EPOCH must be seconds since 1970: ${VELMORA_SOURCE_DATE_EPOCH}")
endif()

# Tools run while building (rcc stamps each resource with its file's time; the images are
# rendered afresh by every build) see that time too, set or not in the shell that builds.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELMORA_SOURCE_DATE_EPOCH}")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # Paths in debug information and __FILE__ are relative to the source tree, not to the
    # folder it was unpacked in; a build folder outside the tree goes by its own name.
    set(prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_inside)
    if(NOT binary_inside)
        cmake_path(GET PROJECT_BINARY_DIR FILENAME binary_name)
        list(APPEND prefix_maps -ffile-prefix-map=${PROJECT_BINARY_DIR}=${binary_name})
    endif()
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${prefix_maps}>")
endif()

if(MINGW)
    # A Windows program carries a link time in its header unless told otherwise. Its header
    # checksum, which the linker leaves zero, is written after linking: signing tools write it
    # too, and removing a signature must give back the very bytes that were signed.
    add_link_options(LINKER:--no-insert-timestamp)
    find_program(PERL_EXECUTABLE perl REQUIRED)
    list(APPEND CMAKE_CXX_LINK_EXECUTABLE
         "${PERL_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/windows/pe-checksum.pl <TARGET>")
endif()

# Packages: CPack reads SOURCE_DATE_EPOCH for the times it writes; every file is stamped with
# that time before it is packed, and archive formats that keep more (owners, extra time
# fields, member order) are normalised afterwards.
set(VELMORA_REPRODUCIBLE_CPACK ${PROJECT_BINARY_DIR}/cmake/ReproducibleCPack.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ReproducibleCPack.cmake.in ${VELMORA_REPRODUCIBLE_CPACK}
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${VELMORA_REPRODUCIBLE_CPACK})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleStage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleArchive.cmake)
