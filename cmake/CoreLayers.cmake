# The core layers never reach Qt. A folder declared core here has every
# target it (or a folder below it) defines checked at the end of configure:
# when the target's link closure (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES,
# followed through every target they name) holds a Qt library, configure
# fails and names the chain. An include of a Qt header in core code fails to
# compile on its own; this catches the link that would bring the headers in.
#
#   veltrano_core_layers(<folder>...)   folders relative to the top source folder
#
# tests/cmake/core-layers uses this file the same way, on a tiny project.
include_guard(GLOBAL)

function(veltrano_core_layers)
  foreach(folder IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY VELTRANO_CORE_FOLDERS "${CMAKE_SOURCE_DIR}/${folder}")
  endforeach()
  get_property(scheduled GLOBAL PROPERTY VELTRANO_CORE_CHECK_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY VELTRANO_CORE_CHECK_SCHEDULED TRUE)
    # Deferred to the end of the top folder, when every target exists.
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _veltrano_check_core_layers)
  endif()
endfunction()

# A link item names Qt when it is one of Qt's targets (Qt6::Widgets) or a Qt
# library file (libQt6Widgets.so, -lQt6Core).
function(_veltrano_is_qt item out)
  if(item MATCHES "^Qt[0-9]*::" OR item MATCHES "(^|[/ ])(-l|lib)?Qt[0-9]+[A-Za-z]*(\\.so|\\.a|$)")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The targets and plain items a link entry names. Generator expressions such
# as $<LINK_ONLY:x> or $<BUILD_INTERFACE:x> are searched for names that are
# targets, so a link hidden inside one is followed too.
function(_veltrano_link_items entry out)
  if(entry MATCHES "\\$<")
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_.+-]*(::[A-Za-z0-9_.+-]+)*" words "${entry}")
    set(items)
    foreach(word IN LISTS words)
      _veltrano_is_qt("${word}" qt)
      if(TARGET "${word}" OR qt)
        list(APPEND items "${word}")
      endif()
    endforeach()
  else()
    set(items "${entry}")
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# Sets <out> to what `target` links directly: its own links (an imported
# target's only as it passes them on), each entry split into its items.
function(_veltrano_direct_links target out)
  set(links)
  get_target_property(imported ${target} IMPORTED)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    if(imported AND property STREQUAL "LINK_LIBRARIES")
      continue()
    endif()
    get_target_property(values ${target} ${property})
    if(values)
      list(APPEND links ${values})
    endif()
  endforeach()
  set(items)
  foreach(entry IN LISTS links)
    _veltrano_link_items("${entry}" entry_items)
    list(APPEND items ${entry_items})
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# Sets <out> to the chain "a -> b -> Qt6::Core" from `target` to the first Qt
# item of its link closure, or to "" when there is none.
function(_veltrano_qt_chain target out)
  set(chain_of_${target} "${target}")
  set(queue "${target}")
  set(seen "${target}")
  while(queue)
    list(POP_FRONT queue current)
    _veltrano_direct_links(${current} items)
    foreach(item IN LISTS items)
      if(TARGET "${item}")
        get_target_property(aliased "${item}" ALIASED_TARGET)
        if(aliased)
          set(item "${aliased}")
        endif()
      endif()
      _veltrano_is_qt("${item}" qt)
      if(qt)
        set(${out} "${chain_of_${current}} -> ${item}" PARENT_SCOPE)
        return()
      endif()
      if(TARGET "${item}" AND NOT item IN_LIST seen)
        list(APPEND seen "${item}")
        list(APPEND queue "${item}")
        set(chain_of_${item} "${chain_of_${current}} -> ${item}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(_veltrano_targets_below folder out)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subfolders)
    _veltrano_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

function(_veltrano_check_core_layers)
  get_property(folders GLOBAL PROPERTY VELTRANO_CORE_FOLDERS)
  set(faults)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}" OR NOT EXISTS "${folder}/CMakeLists.txt")
      continue()
    endif()
    _veltrano_targets_below("${folder}" targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      _veltrano_qt_chain(${target} chain)
      if(chain)
        list(APPEND faults "  ${chain}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR
      "A core target reaches Qt through its links (the core layers never link Qt):\n${text}")
  endif()
endfunction()
