# `cmake --build <dir> --target format` rewrites the sources in place with the committed
# .clang-format; `--target check-format` fails when a file is not formatted. Tests are left
# out: clang-format would break their tables of cases apart between string literals.
# The sources are laid out by clang-format 14 (Debian 12's): other versions break some lines
# differently, so with another one installed both targets only say so.
set(VELMORA_CLANG_FORMAT_VERSION 14)
find_program(CLANG_FORMAT_EXECUTABLE NAMES clang-format-${VELMORA_CLANG_FORMAT_VERSION} clang-format)
if(CLANG_FORMAT_EXECUTABLE)
    execute_process(COMMAND ${CLANG_FORMAT_EXECUTABLE} --version
                    OUTPUT_VARIABLE clang_format_version OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "version ([0-9]+)" clang_format_version "${clang_format_version}")
    set(clang_format_major "${CMAKE_MATCH_1}")
    file(GLOB_RECURSE VELMORA_FORMAT_SOURCES CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
         ${PROJECT_SOURCE_DIR}/benchmarks/*.cpp ${PROJECT_SOURCE_DIR}/benchmarks/*.c)
    if(clang_format_major STREQUAL VELMORA_CLANG_FORMAT_VERSION)
        add_custom_target(format
                          COMMAND ${CLANG_FORMAT_EXECUTABLE} -i ${VELMORA_FORMAT_SOURCES}
                          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
        add_custom_target(check-format
                          COMMAND ${CLANG_FORMAT_EXECUTABLE} --dry-run --Werror
                                  ${VELMORA_FORMAT_SOURCES}
                          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    else()
        set(skipped "Format check skipped: ${CLANG_FORMAT_EXECUTABLE} is version \
${clang_format_major}, the sources are laid out by version ${VELMORA_CLANG_FORMAT_VERSION}.")
        message(STATUS "${skipped}")
        add_custom_target(format COMMAND ${CMAKE_COMMAND} -E echo ${skipped} VERBATIM)
        add_custom_target(check-format COMMAND ${CMAKE_COMMAND} -E echo ${skipped} VERBATIM)
    endif()
endif()
