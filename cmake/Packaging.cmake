# The Debian package is made the Debian way, from debian/ (scripts/build-deb.sh); CPack makes
# the Windows zip and installer from the install rules.
set(VELMORA_MAINTAINER "Velmora developers <maintainers@velmora.example>" CACHE STRING
    "Maintainer named in packages: a name and an e-mail address")

# Link maps of both programs: the package's Built-Using field and the notices test read from them
# which static libraries the linker really took in.
set(VELMORA_LINK_MAP_DIR ${PROJECT_BINARY_DIR}/link-maps)
file(MAKE_DIRECTORY ${VELMORA_LINK_MAP_DIR})
foreach(program velmora velmora-cli)
    if(TARGET ${program})
        target_link_options(${program} PRIVATE "LINKER:-Map=${VELMORA_LINK_MAP_DIR}/${program}.map")
    endif()
endforeach()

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
    # Our licence and the notices of everything of others built in, written from the one list
    # once the programs are linked (their link maps say what went in); Qt's bundled parts come
    # from the qt_attribution.json files of the Qt source that was built. The installer shows
    # our licence and the list of parts on its licence page.
    set(VELMORA_QT_SOURCE "" CACHE FILEPATH
        "The Qt source tree or tarball the static Qt was built from (for its attributions)")
    set(VELMORA_QT_VERSION "" CACHE STRING
        "How the notices name the Qt that was built, when it is not the qt6-base installed here")
    find_program(VELMORA_PYTHON3 python3 REQUIRED)
    set(notices_args text win64 --link-map ${VELMORA_LINK_MAP_DIR}/velmora-cli.map)
    set(notices_depends velmora-cli)
    if(VELMORA_WITH_WINDOW)
        if(NOT VELMORA_QT_SOURCE)
            message(FATAL_ERROR "Set VELMORA_QT_SOURCE to the Qt source that was built")
        endif()
        list(APPEND notices_args --with-window --qt-source ${VELMORA_QT_SOURCE}
             --link-map ${VELMORA_LINK_MAP_DIR}/velmora.map)
        if(VELMORA_QT_VERSION)
            list(APPEND notices_args --qt-version ${VELMORA_QT_VERSION})
        endif()
        # Qt's catalogues built into the window (translations/CMakeLists.txt).
        set(VELMORA_QT_TRANSLATIONS_VERSION "" CACHE STRING
            "How the notices name the Qt translations source built into the window")
        if(VELMORA_QT_TRANSLATIONS_VERSION)
            list(APPEND notices_args --qt-translations-version
                 ${VELMORA_QT_TRANSLATIONS_VERSION})
        endif()
        list(APPEND notices_depends velmora)
    endif()
    set(notices_file ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
    set(licence_page ${PROJECT_BINARY_DIR}/licence-page.txt)
    set(notices_script ${PROJECT_SOURCE_DIR}/packaging/notices.py)
    add_custom_command(OUTPUT ${notices_file} ${licence_page}
                       COMMAND ${VELMORA_PYTHON3} ${notices_script} ${notices_args}
                               --output ${notices_file}
                       COMMAND ${VELMORA_PYTHON3} ${notices_script} ${notices_args} --summary
                               --output ${licence_page}
                       DEPENDS ${notices_depends} ${notices_script}
                       COMMENT "Writing the third-party notices"
                       VERBATIM)
    add_custom_target(velmora_notices ALL DEPENDS ${notices_file} ${licence_page})
    # CPack wants the page to exist when configuring; the build writes it before any package.
    if(NOT EXISTS ${licence_page})
        file(WRITE ${licence_page} "")
    endif()
    set(CPACK_RESOURCE_FILE_LICENSE ${licence_page})
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES ${notices_file} DESTINATION .)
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
    # The installer speaks the user's language where NSIS has it: CPack's template includes every
    # language NSIS ships, those of the window among them (German, French, Spanish, Italian,
    # PortugueseBR, Polish, Russian, SimpChinese, Japanese, Arabic), and NSIS starts in the one of
    # the user's display language, in English otherwise (windows_installer_languages).

    install(FILES ${PROJECT_SOURCE_DIR}/resources/windows/README.txt DESTINATION .)
    include(CPack)
endif()

