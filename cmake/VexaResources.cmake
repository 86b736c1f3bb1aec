# vexa_embed_resources(TARGET RC_FILE [INCLUDE_DIRS dirs...] [DEPENDS targets...])
# Compiles a resource script (UTF-8) with windres into the standard binary
# resource format and embeds the bytes into the shared library TARGET, which
# then exports the accessor the platform layer looks up when it loads the
# module. Files the script includes are tracked through a depfile; pictures
# made at build time come from INCLUDE_DIRS, made by the DEPENDS targets.
find_program(VEXA_WINDRES NAMES x86_64-w64-mingw32-windres REQUIRED)

function(vexa_embed_resources target rc_file)
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRS;DEPENDS" ${ARGN})
  get_filename_component(rc_path ${rc_file} ABSOLUTE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}.res.d)

  set(include_args)
  foreach(dir IN LISTS ARG_INCLUDE_DIRS)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND include_args --include-dir=${dir})
  endforeach()

  # windres is used only as a resource compiler: the machine's own C
  # preprocessor reads the script, code page 65001 makes its text UTF-8.
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${VEXA_WINDRES}
            --preprocessor=${CMAKE_C_COMPILER}
            --preprocessor-arg=-E --preprocessor-arg=-xc
            --preprocessor-arg=-DRC_INVOKED
            --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${depfile}
            --preprocessor-arg=-MT --preprocessor-arg=${res}
            ${include_args}
            -c 65001 -i ${rc_path} -O res -o ${res}
    MAIN_DEPENDENCY ${rc_path}
    DEPENDS ${ARG_DEPENDS}
    DEPFILE ${depfile}
    COMMENT "Compiling resources ${rc_file}"
    VERBATIM)

  set(embed ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.S)
  set(VEXA_RES_FILE ${res})
  configure_file(${PROJECT_SOURCE_DIR}/tools/resource_module/embed.S.in ${embed} @ONLY)
  set_source_files_properties(${embed} PROPERTIES OBJECT_DEPENDS ${res})

  target_sources(${target} PRIVATE ${embed} ${PROJECT_SOURCE_DIR}/tools/resource_module/resource_accessor.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
