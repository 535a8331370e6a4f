# Where the program's files lie, in the build tree and installed. Both trees run as they are:
#
#   build tree                  installed (cmake --install --prefix <prefix>)
#   plumaro                     bin/plumaro
#   <private libraries>         lib/plumaro/<private libraries>
#   plumaro-pdfhelper           lib/plumaro/plumaro-pdfhelper
#   plugins/<plug-ins>          lib/plumaro/plugins/<plug-ins>
#   resources/                  share/plumaro/
#
# The program links its private libraries through its RPATH ($ORIGIN/../lib/plumaro, or the
# build folders). Libraries it loads at run time and the plug-in folder are looked up first in
# the executable's folder, then in ../lib/plumaro (FindPrivateFile in platform/framework), so
# a library made with plumaro_private_library() is found in both trees.

set(PLUMARO_INSTALL_LIBDIR lib/plumaro)
set(PLUMARO_INSTALL_PLUGINDIR lib/plumaro/plugins)
set(PLUMARO_INSTALL_DATADIR share/plumaro)

# The program itself: in the build tree's root, in bin/ installed.
function(plumaro_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    INSTALL_RPATH "$ORIGIN/../${PLUMARO_INSTALL_LIBDIR}")
  install(TARGETS ${target} RUNTIME DESTINATION bin)
  set_property(GLOBAL APPEND PROPERTY PLUMARO_INSTALLED_TARGETS ${target})
endfunction()

# A shared library of the program's own, linked by it or loaded at run time: beside the
# executable in the build tree, in lib/plumaro installed.
function(plumaro_private_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION ${PLUMARO_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY PLUMARO_INSTALLED_TARGETS ${target})
endfunction()

# A program of the program's own that it starts itself: beside the private libraries, in the
# build tree's root and in lib/plumaro installed.
function(plumaro_private_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION ${PLUMARO_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY PLUMARO_INSTALLED_TARGETS ${target})
endfunction()

# A plug-in loaded at start: in plugins/ of the build tree, in lib/plumaro/plugins installed.
# Its RPATH reaches the private libraries it links.
function(plumaro_plugin target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins
    INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS ${target} LIBRARY DESTINATION ${PLUMARO_INSTALL_PLUGINDIR})
  set_property(GLOBAL APPEND PROPERTY PLUMARO_INSTALLED_TARGETS ${target})
endfunction()
