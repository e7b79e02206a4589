# `cmake --build <dir> --target clang-tidy` runs the checks of the committed .clang-tidy over
# every source of src/ with this build's compile commands, and fails on any finding. Meant for a
# Clang build: clang-tidy reads the commands as Clang would, and GCC's own options confuse it.
find_program(CLANG_TIDY_EXECUTABLE NAMES clang-tidy clang-tidy-14)
find_program(RUN_CLANG_TIDY_EXECUTABLE NAMES run-clang-tidy run-clang-tidy-14)
if(CLANG_TIDY_EXECUTABLE AND RUN_CLANG_TIDY_EXECUTABLE AND CMAKE_EXPORT_COMPILE_COMMANDS)
    include(ProcessorCount)
    ProcessorCount(processors)
    if(processors EQUAL 0)
        set(processors 1)
    endif()
    # The sources of src/ only: the build folder may sit inside the tree, and what it
    # generates (moc, the word list) is not ours to fix.
    add_custom_target(clang-tidy
                      COMMAND ${RUN_CLANG_TIDY_EXECUTABLE} -quiet -j ${processors}
                              -clang-tidy-binary ${CLANG_TIDY_EXECUTABLE}
                              -p ${PROJECT_BINARY_DIR} "^${PROJECT_SOURCE_DIR}/src/.*\\.cpp$"
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL VERBATIM)
endif()
