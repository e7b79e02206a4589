# velmora_delay_load(TARGET DLL...): TARGET loads each DLL on the first call into it rather than
# when the program starts, so that the DLL is looked for only after main() has limited the
# search to the system folder (process/DllSearch.h). Windows itself takes the DLLs of its
# KnownDLLs list from the system folder alone; any other import is looked for beside the
# program first. For each DLL, a delay-load import library is made from the exports of
# MinGW-w64's own import library, under the same name in a folder the linker searches first, so
# that every -lNAME of the link (Qt's among them) takes it. A DLL the program does not import
# costs nothing.
function(velmora_delay_load target)
    if(NOT MINGW)
        return()
    endif()
    find_program(VELMORA_DLLTOOL NAMES ${CMAKE_CXX_COMPILER_TARGET}-dlltool
                 x86_64-w64-mingw32-dlltool REQUIRED)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay-load-${target})
    file(MAKE_DIRECTORY ${folder})
    foreach(dll IN LISTS ARGN)
        find_library(VELMORA_IMPORT_LIBRARY_${dll} NAMES lib${dll}.a REQUIRED
                     NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH)
        execute_process(COMMAND ${CMAKE_NM} --defined-only -g ${VELMORA_IMPORT_LIBRARY_${dll}}
                        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "__imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
        list(TRANSFORM imports REPLACE "^__imp_" "")
        list(REMOVE_DUPLICATES imports)
        list(SORT imports)
        list(JOIN imports "\n    " exports)
        file(WRITE ${folder}/${dll}.def "LIBRARY ${dll}.dll\nEXPORTS\n    ${exports}\n")
        # dlltool names the library's symbols after the path it is given: a relative one keeps
        # the build folder out of the program.
        execute_process(COMMAND ${VELMORA_DLLTOOL} --input-def ${dll}.def --dllname ${dll}.dll
                                --output-delaylib lib${dll}.a
                        WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
        target_link_libraries(${target} PRIVATE ${dll})
    endforeach()
    target_link_directories(${target} BEFORE PRIVATE ${folder})
endfunction()
