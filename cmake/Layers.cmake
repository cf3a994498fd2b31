# Libraries in layer order: a library may use only those listed before it.
# A folder joins the build as soon as it has a CMakeLists.txt.
set(QV_LIBRARY_DIRS
  calendar
  src/base
  render
  src/model
  src/filter
  src/layout
  src/organize
  src/project
  src/projectfile
  src/command
  src/report
  convert
  src/imex
  src/chart
  src/platform
  widgets
  src/app
  src/view
  src/print
  src/editor
  src/resource
  src/spell
  src/dialogs
)
