# SPDX-License-Identifier: GPL-3.0-or-later
# inline_style(css js variable text): writes the style sheet into a module as one exported
# string, without its comments, and the same text into the file `text` (for the page's
# policy, which names the sheet by its hash), at configure time; and configures again when
# the sheet changes.
function(inline_style css js variable text_file)
    file(READ ${css} text)
    # Comments and runs of white space carry nothing to the browser.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    file(WRITE ${text_file} "${text}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    file(WRITE ${js} "// Made from ${css} at configure time.\nexport const ${variable} = \"${text}\";\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${css})
endfunction()
