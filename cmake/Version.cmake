# The version is written once, in project(); everything that shows it is generated from it:
# a header for both programs, the Windows resource script and (in resources/) the AppStream
# release.
set(VELMORA_RELEASE_DATE 2026-12-15)
set(VELMORA_COPYRIGHT_YEAR 2026)
set(VELMORA_COPYRIGHT_HOLDER "Velmora developers")

configure_file(${PROJECT_SOURCE_DIR}/cmake/VelmoraVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/VelmoraVersion.h @ONLY)
add_library(velmora_version INTERFACE)
target_include_directories(velmora_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

# One resource script for each Windows program: the same icon, manifest and version, each
# with its own file name.
foreach(program velmora velmora-cli)
    set(VELMORA_RC_PROGRAM ${program})
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/velmora.rc.in
                   ${PROJECT_BINARY_DIR}/resources/windows/${program}.rc @ONLY)
endforeach()
set(VELMORA_WINDOWS_RC ${PROJECT_BINARY_DIR}/resources/windows/velmora.rc)
# What the scripts name, for the programs' resources to be compiled again when one changes.
set(VELMORA_WINDOWS_RC_INPUTS ${PROJECT_SOURCE_DIR}/resources/windows/velmora.manifest
    ${PROJECT_SOURCE_DIR}/resources/icons/velmora.ico)
