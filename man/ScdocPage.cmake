# Writes a manual page from its scdoc source:
#   cmake -DSCDOC=scdoc -DSOURCE=page.scd -DPAGE=page.1 -DEPOCH=seconds -P ScdocPage.cmake
# scdoc writes tables as tbl input but does not say so on the page's first line, which is where
# man looks for the preprocessors a page needs; groff 1.23 warns of a table without it.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_VARIABLE page
                COMMAND_ERROR_IS_FATAL ANY)
if(page MATCHES "\n\\.TS\n" AND NOT page MATCHES "^'\\\\\" t")
    string(PREPEND page "'\\\" t\n")
endif()
file(WRITE ${PAGE} "${page}")
