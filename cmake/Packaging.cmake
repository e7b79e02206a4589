# Packages made by CPack from the install rules. On Debian:
#   cpack -G DEB        (in a build directory; writes velmora_<version>_<arch>.deb)
set(VELMORA_MAINTAINER "Velmora developers <maintainers@velmora.example>" CACHE STRING
    "Maintainer named in packages: a name and an e-mail address")

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "${VELMORA_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random password generator for the desktop and scripts")
# Lines under 80 columns: the Debian control file keeps the breaks as written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Velmora makes random passwords in a small window: choose the character sets"
       "(lowercase, uppercase, digits, symbols), a length from 6 to 40 and up to 50"
       "passwords, then copy them to the clipboard or save them to a text file."
       "The command-line program velmora-cli prints passwords from the same generator"
       "for scripts. Every character is drawn uniformly from the chosen sets, from a"
       "stream keyed afresh for each password from the system's random source.")
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_PACKAGE_NAME velmora)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_HOMEPAGE}")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

    # The copyright file and the changelog every Debian package carries in its doc folder.
    set(deb_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velmora)
    set(deb_work_dir ${PROJECT_BINARY_DIR}/packaging/debian)
    configure_file(packaging/debian/copyright ${deb_work_dir}/copyright @ONLY)
    execute_process(COMMAND date -u -R -d "${VELMORA_RELEASE_DATE} 12:00"
                    OUTPUT_VARIABLE VELMORA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    configure_file(packaging/debian/changelog.in ${deb_work_dir}/changelog @ONLY)
    add_custom_command(OUTPUT ${deb_work_dir}/changelog.gz
                       COMMAND gzip -9nkf changelog
                       DEPENDS ${deb_work_dir}/changelog
                       WORKING_DIRECTORY ${deb_work_dir}
                       COMMENT "Compressing the package changelog"
                       VERBATIM)
    add_custom_target(velmora_package_docs ALL DEPENDS ${deb_work_dir}/changelog.gz)
    install(FILES ${deb_work_dir}/copyright ${deb_work_dir}/changelog.gz
            DESTINATION ${deb_doc_dir})
    install(FILES packaging/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmora)
elseif(WIN32)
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
endif()

include(CPack)
