# The Debian package is made the Debian way, from debian/ (scripts/build-deb.sh); CPack makes
# the Windows zip and installer from the install rules.
set(VELMORA_MAINTAINER "Velmora developers <maintainers@velmora.example>" CACHE STRING
    "Maintainer named in packages: a name and an e-mail address")

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "${VELMORA_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random password generator for the desktop and scripts")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # For Windows users: velmora-<version>-win64.zip with both programs and a short read-me,
    # and an installer (NSIS) that puts them under Program Files with a Start-menu entry and an
    # uninstaller.
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_FILE_NAME "velmora-${PROJECT_VERSION}-win64")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Velmora")
    set(CPACK_PACKAGE_EXECUTABLES "velmora;Velmora")
    # The installer shows this on its agreement page; without one, CPack would show its own.
    set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/resources/windows/README.txt")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    # A 64-bit installer for 64-bit programs: it needs no 32-bit layer to run.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_PACKAGE_NAME "Velmora")
    set(CPACK_NSIS_DISPLAY_NAME "Velmora")
    set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/icons/velmora.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/icons/velmora.ico")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "velmora.exe")
    set(CPACK_NSIS_URL_INFO_ABOUT "${VELMORA_HOMEPAGE}")
    set(CPACK_NSIS_MODIFY_PATH OFF)
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")

    install(FILES ${PROJECT_SOURCE_DIR}/resources/windows/README.txt DESTINATION .)
    include(CPack)
endif()

# Link maps of both programs: the package's Built-Using field and the notices test read from them
# which static libraries the linker really took in.
set(VELMORA_LINK_MAP_DIR ${PROJECT_BINARY_DIR}/link-maps)
file(MAKE_DIRECTORY ${VELMORA_LINK_MAP_DIR})
foreach(program velmora velmora-cli)
    if(TARGET ${program})
        target_link_options(${program} PRIVATE "LINKER:-Map=${VELMORA_LINK_MAP_DIR}/${program}.map")
    endif()
endforeach()
