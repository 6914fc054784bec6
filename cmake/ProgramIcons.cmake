# sarvelo_embed_icon(TARGET NAME): TARGET carries the icon NAME in its binary. A
# generated source file with the 16, 32 and 48 pixel PNG pictures of
# data/icons/hicolor/*/apps/NAME.png, compiled into TARGET, registers them as the
# program's icon before main; the X11 backend shows them on the program's windows.
include_guard(GLOBAL)

function(sarvelo_embed_icon target name)
  if(NOT TARGET ${target})
    return()
  endif()
  # Paths from this file's place: the function may be called from any folder.
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedIcon.cmake)
  cmake_path(SET icons NORMALIZE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../data/icons/hicolor)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/icons/${target}_icon.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DICONS=${icons} -DOUT=${out} -P ${script}
    DEPENDS ${script}
            ${icons}/16x16/apps/${name}.png ${icons}/32x32/apps/${name}.png ${icons}/48x48/apps/${name}.png
    VERBATIM)
  # The rule lives in this folder; a target of its own lets a target of any other
  # folder wait for the file.
  add_custom_target(${target}_icon DEPENDS ${out})
  add_dependencies(${target} ${target}_icon)
  target_sources(${target} PRIVATE ${out})
endfunction()
