# sarvelo_embed_icon(TARGET NAME): TARGET carries the icon NAME in its binary. A
# generated source file with the 16, 32 and 48 pixel PNG pictures of
# data/icons/hicolor/*/apps/NAME.png, compiled into TARGET, registers them as the
# program's icon before main; the X11 backend shows them on the program's windows.
include_guard(GLOBAL)

set(SARVELO_ICON_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedIcon.cmake)
set(SARVELO_ICON_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../data/icons/hicolor)

function(sarvelo_embed_icon target name)
  if(NOT TARGET ${target})
    return()
  endif()
  set(icons ${SARVELO_ICON_FOLDER})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/icons/${target}_icon.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DICONS=${icons} -DOUT=${out} -P ${SARVELO_ICON_SCRIPT}
    DEPENDS ${SARVELO_ICON_SCRIPT}
            ${icons}/16x16/apps/${name}.png ${icons}/32x32/apps/${name}.png ${icons}/48x48/apps/${name}.png
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
