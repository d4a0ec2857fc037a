# SPDX-License-Identifier: GPL-3.0-or-later
# What `make install` puts beside the binary: the manual page, the page, the desktop entry, the
# icon in the hicolor theme (SVG, and PNGs drawn from it), the AppStream metainfo, and the
# copyright and changelog a Debian package carries.
include(${CMAKE_CURRENT_LIST_DIR}/png_icons.cmake)

# One name for the desktop entry, the icon and the AppStream component.
set(POCKET_APP_ID org.pocketchanger.pocketchanger)
set(POCKET_MAINTAINER "Pocketchanger maintainers <maintainers@pocketchanger.org>")
set(POCKET_RELEASE_DATE 2026-12-26)
set(POCKET_RELEASE_TIME "Sat, 26 Dec 2026 00:00:00 +0000")
set(POCKET_ICON_SIZES 16 32 48 64 128 256)
# The metainfo names the screenshots where the project's site serves them: software centres
# take only web addresses.
set(POCKET_SCREENSHOTS_URL https://pocketchanger.org/screenshots
    CACHE STRING "Where the site serves the screenshots the metainfo names")

set(source_dir ${CMAKE_CURRENT_LIST_DIR}/..)
set(built_dir ${CMAKE_CURRENT_BINARY_DIR}/installed)
set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(built_files)

# Compressed as Debian wants them; -n keeps the archive the same from one build to the next.
find_program(POCKET_GZIP gzip REQUIRED)
function(pocket_gzip source)
    add_custom_command(OUTPUT ${source}.gz
                       COMMAND ${POCKET_GZIP} -9nkf ${source}
                       DEPENDS ${source} VERBATIM)
endfunction()

# The manual's paths from the configuration, then its rules and keys from the game's tables.
configure_file(${source_dir}/doc/pocketchanger.6.in ${built_dir}/pocketchanger.6.source @ONLY)
add_custom_command(OUTPUT ${built_dir}/pocketchanger.6
                   COMMAND pocket_write_manual ${built_dir}/pocketchanger.6.source
                           ${built_dir}/pocketchanger.6
                   DEPENDS pocket_write_manual ${built_dir}/pocketchanger.6.source VERBATIM)
pocket_gzip(${built_dir}/pocketchanger.6)
install(FILES ${built_dir}/pocketchanger.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
configure_file(${source_dir}/doc/changelog.in ${built_dir}/changelog @ONLY)
pocket_gzip(${built_dir}/changelog)
install(FILES ${built_dir}/changelog.gz ${source_dir}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
list(APPEND built_files ${built_dir}/pocketchanger.6.gz ${built_dir}/changelog.gz)

foreach(size ${POCKET_ICON_SIZES})
    set(png ${built_dir}/icons/${size}x${size}/${POCKET_APP_ID}.png)
    pocket_png_icon(${png} ${size})
    install(FILES ${png} DESTINATION ${icon_dir}/${size}x${size}/apps)
    list(APPEND built_files ${png})
endforeach()
install(FILES ${POCKET_ICON_SVG} DESTINATION ${icon_dir}/scalable/apps
        RENAME ${POCKET_APP_ID}.svg)

# The entry names the binary in full: /usr/games, where the package puts it, is on users' PATH
# in Debian but not on root's, nor on every system's.
configure_file(${source_dir}/data/pocketchanger.desktop.in
               ${built_dir}/${POCKET_APP_ID}.desktop @ONLY)
install(FILES ${built_dir}/${POCKET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${source_dir}/data/pocketchanger.metainfo.xml.in
               ${built_dir}/${POCKET_APP_ID}.metainfo.xml @ONLY)
install(FILES ${built_dir}/${POCKET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Screenshots of the page for software centres, taken in headless Chromium at build time.
if(POCKET_PAGE)
    set(screenshots ${built_dir}/screenshots/setup.png ${built_dir}/screenshots/board.png)
    add_custom_command(OUTPUT ${screenshots}
                       COMMAND node ${source_dir}/tests/web/screenshots.mjs ${POCKET_PAGE}
                               ${built_dir}/screenshots
                       DEPENDS ${POCKET_PAGE} ${source_dir}/tests/web/screenshots.mjs VERBATIM)
    install(FILES ${screenshots} DESTINATION ${CMAKE_INSTALL_DATADIR}/pocketchanger/screenshots)
    list(APPEND built_files ${screenshots})
endif()

# Built with everything, but not with the game alone, so that `make play` needs no librsvg.
add_custom_target(pocket_installed_files ALL DEPENDS ${built_files})

# The page is built by emscripten in a build of its own (`make web`), which `make install`
# runs first.
if(POCKET_PAGE)
    install(FILES ${POCKET_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/pocketchanger)
else()
    install(CODE "message(FATAL_ERROR \"No page to install: configure with -DPOCKET_PAGE=\")")
endif()
