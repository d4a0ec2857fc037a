# SPDX-License-Identifier: GPL-3.0-or-later
# PNG copies of the game's icon at any size, drawn from its SVG at build time by rsvg-convert
# (librsvg2-bin), so that no picture is kept in the sources twice.
include_guard(GLOBAL)
set(POCKET_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/../data/pocketchanger.svg)
find_program(POCKET_RSVG_CONVERT rsvg-convert)

# Adds the command that draws the icon as a square PNG of `size` pixels at `png`.
function(pocket_png_icon png size)
    get_filename_component(folder ${png} DIRECTORY)
    if(POCKET_RSVG_CONVERT)
        set(draw ${POCKET_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
                 ${POCKET_ICON_SVG})
    else()
        # Only what needs the icons fails, so that building the game alone needs no librsvg.
        set(draw ${CMAKE_COMMAND} -E echo "rsvg-convert (librsvg2-bin) draws the icons: install it"
                 COMMAND ${CMAKE_COMMAND} -E false)
    endif()
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${draw}
                       DEPENDS ${POCKET_ICON_SVG} VERBATIM)
endfunction()
