# Every outside library the project uses, as imported targets.
# The packages come from scripts/install-deps.sh.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(Boost 1.81 REQUIRED COMPONENTS filesystem thread)
find_package(glog REQUIRED)
find_package(ZLIB REQUIRED)
find_package(EXPAT REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(yaml-cpp REQUIRED)

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(CTEMPLATE REQUIRED IMPORTED_TARGET libctemplate)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
# The toolkit under wx, for the little wx leaves out (widgets/radioarrows),
# and the display under it, where what the toolkit last read is not yet what
# the display has (widgets/windowfit).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

if(QV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # Real input in GUI tests: the toolkit's own focus and the XTest extension.
  pkg_check_modules(GTK3X11 REQUIRED IMPORTED_TARGET gtk+-3.0 gdk-x11-3.0 x11 xtst)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# wxWidgets through wx-config. Both targets share one set of compile flags,
# so precompiled headers can be reused between model and GUI libraries.
find_program(WX_CONFIG wx-config REQUIRED)
execute_process(COMMAND ${WX_CONFIG} --cxxflags
                OUTPUT_VARIABLE QV_WX_CXXFLAGS OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${WX_CONFIG} --libs base,xml,net
                OUTPUT_VARIABLE QV_WX_BASE_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${WX_CONFIG} --libs core,base,adv,html,aui,xml,net,richtext,propgrid
                OUTPUT_VARIABLE QV_WX_GUI_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(QV_WX_CXXFLAGS UNIX_COMMAND "${QV_WX_CXXFLAGS}")
separate_arguments(QV_WX_BASE_LIBS UNIX_COMMAND "${QV_WX_BASE_LIBS}")
separate_arguments(QV_WX_GUI_LIBS UNIX_COMMAND "${QV_WX_GUI_LIBS}")

set(QV_WX_INCLUDES "")
set(QV_WX_DEFINES "")
set(QV_WX_OPTIONS "")
foreach(flag IN LISTS QV_WX_CXXFLAGS)
  if(flag MATCHES "^-I(.*)")
    list(APPEND QV_WX_INCLUDES ${CMAKE_MATCH_1})
  elseif(flag MATCHES "^-D(.*)")
    list(APPEND QV_WX_DEFINES ${CMAKE_MATCH_1})
  else()
    list(APPEND QV_WX_OPTIONS ${flag})
  endif()
endforeach()

add_library(qv_wxbase INTERFACE)
target_include_directories(qv_wxbase SYSTEM INTERFACE ${QV_WX_INCLUDES})
target_compile_definitions(qv_wxbase INTERFACE ${QV_WX_DEFINES})
target_compile_options(qv_wxbase INTERFACE ${QV_WX_OPTIONS})
target_link_libraries(qv_wxbase INTERFACE ${QV_WX_BASE_LIBS})
add_library(qv::wxbase ALIAS qv_wxbase)

add_library(qv_wxgui INTERFACE)
target_include_directories(qv_wxgui SYSTEM INTERFACE ${QV_WX_INCLUDES})
target_compile_definitions(qv_wxgui INTERFACE ${QV_WX_DEFINES})
target_compile_options(qv_wxgui INTERFACE ${QV_WX_OPTIONS})
target_link_libraries(qv_wxgui INTERFACE ${QV_WX_GUI_LIBS})
add_library(qv::wxgui ALIAS qv_wxgui)
