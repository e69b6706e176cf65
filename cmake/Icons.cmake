# Every icon the program ships is drawn once as SVG: the program's own (dist/) and the
# commands' (dist/icons/).  Here they become PNGs in ${CORVELLA_ICON_DIR}/<size>/<name>.png:
# the installed hicolor icons and the window's built-in icons, ":/icons/<size>/<name>.png",
# which stand in where the desktop's icon theme has no icon of that name.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) draws the icons; "
                      "scripts/install-deps installs it")
endif()

set(CORVELLA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CORVELLA_PROGRAM_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CORVELLA_ICON_PNGS)

function(corvella_draw_icon svg name)
  foreach(size ${ARGN})
    set(png ${CORVELLA_ICON_DIR}/${size}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVELLA_ICON_DIR}/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg}
      VERBATIM)
    list(APPEND CORVELLA_ICON_PNGS ${png})
  endforeach()
  set(CORVELLA_ICON_PNGS ${CORVELLA_ICON_PNGS} PARENT_SCOPE)
endfunction()

corvella_draw_icon(${CMAKE_SOURCE_DIR}/dist/com.corvella.Corvella.svg com.corvella.Corvella
                   ${CORVELLA_PROGRAM_ICON_SIZES})
file(GLOB command_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/icons/*.svg)
foreach(svg ${command_svgs})
  get_filename_component(name ${svg} NAME_WE)
  corvella_draw_icon(${svg} ${name} 16 24 32 48)
endforeach()
add_custom_target(icons ALL DEPENDS ${CORVELLA_ICON_PNGS})
