# `cmake --build <dir> --target format` rewrites the sources in place with the committed
# .clang-format; `--target check-format` fails when a file is not formatted. Tests are left
# out: clang-format would break their tables of cases apart between string literals.
find_program(CLANG_FORMAT_EXECUTABLE NAMES clang-format clang-format-14)
if(CLANG_FORMAT_EXECUTABLE)
    file(GLOB_RECURSE VELMORA_FORMAT_SOURCES CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
         ${PROJECT_SOURCE_DIR}/benchmarks/*.cpp ${PROJECT_SOURCE_DIR}/benchmarks/*.c)
    add_custom_target(format
                      COMMAND ${CLANG_FORMAT_EXECUTABLE} -i ${VELMORA_FORMAT_SOURCES}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    add_custom_target(check-format
                      COMMAND ${CLANG_FORMAT_EXECUTABLE} --dry-run --Werror ${VELMORA_FORMAT_SOURCES}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()
