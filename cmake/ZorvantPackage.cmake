# Debian packages by `cpack -G DEB` in the build folder: "zorvant" (the programs,
# the control library, menu entry) and "zorvant-dev" (headers, CMake package,
# pkg-config file, the Qt Designer plugin). The runtime libraries each binary
# needs are found by dpkg-shlibdeps; what is loaded at run time rather than
# linked (the ODBC drivers, Qt's window-system plugins) is named here.
# Each package has its own description, synopsis first.
set(CPACK_PACKAGE_NAME zorvant)
set(CPACK_PACKAGE_VENDOR "Zorvant Software")
set(CPACK_PACKAGE_CONTACT "Zorvant Software <packages@zorvant.invalid>")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "disc cataloguing program and data-entry controls for Qt
Mabrix catalogues the programs and text files of discs into a library that
can be searched, filtered, sorted and exported, on this computer or shared on
a PostgreSQL server. ZorvantControls is a library of data-entry controls for
Qt 6 Widgets forms, shown by the ZorvantGallery program.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "data-entry controls for Qt - development files
Headers, CMake package and pkg-config file for building programs with the
ZorvantControls library, and its Qt Designer plugin.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
# The Designer plugin links the control library of the other package; its
# dependency on that package is declared below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/controls)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zorvant)
# The controls' designed captions are measured in Liberation Sans Narrow.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS
  "libarchive13, libudfread0, libsqliteodbc, odbcinst, qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "odbc-postgresql")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME zorvant-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Each package carries the copyright notice and the changelog Debian asks for.
set(debian_docs ${PROJECT_BINARY_DIR}/debian-docs)
file(MAKE_DIRECTORY ${debian_docs})
execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  OUTPUT_FILE ${debian_docs}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${debian_docs}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()
include(CPack)
