# What `cmake --install` puts where the desktop finds it: the program with its language packs
# in <prefix>/lib/vorn-scheduler (the program reads the packs beside itself), a link to it in
# <prefix>/bin, the desktop entry in <prefix>/share/applications and the icon in the hicolor
# theme of <prefix>/share/icons.
set(VORN_INSTALL_PROGRAM_DIR lib/vorn-scheduler)

install(TARGETS vorn-scheduler RUNTIME DESTINATION ${VORN_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/Locale DESTINATION ${VORN_INSTALL_PROGRAM_DIR})
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(REMOVE \"\${bin}/vorn-scheduler\")
  file(CREATE_LINK ../${VORN_INSTALL_PROGRAM_DIR}/vorn-scheduler \"\${bin}/vorn-scheduler\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/vorn-scheduler\")
")
install(FILES ${CMAKE_SOURCE_DIR}/data/vorn-scheduler.desktop DESTINATION share/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/vorn-scheduler-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME vorn-scheduler.png)
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME install.layout COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/install_layout_test.py)
set_tests_properties(install.layout PROPERTIES ENVIRONMENT "VORN_BUILD_DIR=${CMAKE_BINARY_DIR};PYTHONDONTWRITEBYTECODE=1")
