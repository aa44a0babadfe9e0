# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what a desktop needs.
# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallCheck.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path
        bin/pelloria
        bin/pelloria-sim
        share/applications/pelloria.desktop
        share/icons/hicolor/16x16/apps/pelloria.png
        share/icons/hicolor/32x32/apps/pelloria.png
        share/icons/hicolor/48x48/apps/pelloria.png
        share/doc/pelloria/README.md)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

foreach(size 16 32 48)
    file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/pelloria.png header
        LIMIT 24 HEX)
    # PNG signature, then the IHDR width and height as 32-bit big-endian numbers.
    math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" hex ${hex})
    string(LENGTH ${hex} digits)
    if(digits EQUAL 1)
        set(hex "0${hex}")
    endif()
    if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452000000${hex}000000${hex}$")
        message(FATAL_ERROR "the ${size} px icon is not a ${size} x ${size} PNG: ${header}")
    endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/pelloria.desktop entry ENCODING UTF-8)
foreach(line
        "[Desktop Entry]" "Type=Application" "Name=Pelloria" "Icon=pelloria"
        "Categories=Education;Science;" "Comment=捕食者と被食者の生態系シミュレーション")
    list(FIND entry "${line}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks: ${line}")
    endif()
endforeach()

# The installed runner finds its chart, movie and PNG modules in the install tree.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${PREFIX}/bin/pelloria-sim --steps 3 --clock-start 1 --no-progress
            --plot ${PREFIX}/check.svg --video ${PREFIX}/check.gif --png ${PREFIX}/check.png
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS ${PREFIX}/check.svg OR NOT EXISTS ${PREFIX}/check.gif
   OR NOT EXISTS ${PREFIX}/check.png)
    message(FATAL_ERROR "the installed runner made no chart, movie or PNG file: ${result} ${errors}")
endif()
