# cmake -DLUPDATE=... -DSOURCES="a;b" -DCATALOGUES="x.ts;y.ts" -DWORK=dir -DSTAMP=file -P this
#
# What lupdate would make of the committed catalogues: it runs over copies of them, and the
# build fails when any entry would be unfinished (a text of the code or the form with no
# translation, or a changed one) or obsolete (a translation whose text is gone). The committed
# files are left as they are: `cmake --build BUILD --target update-translations` updates them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copies)
foreach(catalogue IN LISTS CATALOGUES)
    get_filename_component(name ${catalogue} NAME)
    file(COPY_FILE ${catalogue} ${WORK}/${name})
    list(APPEND copies ${WORK}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} -silent -locations none ${SOURCES} -ts ${copies}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
set(faults "")
foreach(copy IN LISTS copies)
    get_filename_component(name ${copy} NAME)
    file(READ ${copy} text)
    # One <message> at a time: its source, and whether its translation is unfinished or gone.
    # (CMake's lists split at semicolons and pair brackets: neither may stay in the text.)
    string(REPLACE ";" "&#59;" text "${text}")
    string(REPLACE "[" "&#91;" text "${text}")
    string(REPLACE "]" "&#93;" text "${text}")
    string(REPLACE "</message>" "</message>;" messages "${text}")
    foreach(message IN LISTS messages)
        if(message MATCHES "type=\"(unfinished|vanished|obsolete)\"")
            set(kind ${CMAKE_MATCH_1})
            string(REGEX MATCH "<source>([^<]*)</source>" source "${message}")
            string(APPEND faults "  ${name}: ${kind}: ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "The catalogues in translations/ are not up to date with the code and "
                        "the form (run `cmake --build BUILD --target update-translations`, then "
                        "translate what is unfinished):\n${faults}")
endif()
file(TOUCH ${STAMP})
