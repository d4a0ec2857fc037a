# SPDX-License-Identifier: GPL-3.0-or-later
# The installable site, build/web/site/: the page with a manifest and a service worker that
# keeps it for offline play, and the icons the manifest names, drawn from the game's icon.
include(${PROJECT_SOURCE_DIR}/cmake/png_icons.cmake)
find_program(POCKET_NODE node REQUIRED)
set(SITE_PARTS ${CMAKE_CURRENT_LIST_DIR})
set(SITE_DIR ${POCKET_PAGE_DIR}/site)
set(SITE_ICONS)
foreach(size 192 512)
    pocket_png_icon(${CMAKE_CURRENT_BINARY_DIR}/site-icons/icon-${size}.png ${size})
    list(APPEND SITE_ICONS ${CMAKE_CURRENT_BINARY_DIR}/site-icons/icon-${size}.png)
endforeach()
set(SITE_SOURCES ${SITE_PARTS}/build_site.mjs ${SITE_PARTS}/../page_policy.mjs ${SITE_PARTS}/register_service_worker.js
                 ${SITE_PARTS}/service_worker.js ${SITE_PARTS}/manifest.webmanifest)
add_custom_command(OUTPUT ${SITE_DIR}/service-worker.js
                   COMMAND ${POCKET_NODE} ${SITE_PARTS}/build_site.mjs
                           $<TARGET_FILE:pocketchanger_page>
                           ${SITE_PARTS}/register_service_worker.js
                           ${SITE_PARTS}/service_worker.js ${SITE_DIR}
                           ${SITE_PARTS}/manifest.webmanifest ${SITE_ICONS}
                   DEPENDS pocketchanger_page ${SITE_SOURCES} ${SITE_ICONS}
                   COMMENT "Writing the site to ${SITE_DIR}" VERBATIM)
add_custom_target(pocketchanger_site ALL DEPENDS ${SITE_DIR}/service-worker.js)
