# Configures the tiny project of core-layers/ once for each way a core target
# can reach Qt, and once clean: the clean one must configure, every other one
# must fail with the check's message naming the chain.
#   cmake -DVELTRANO_SOURCE=<top> -DPROJECT=<core-layers> -DWORK=<folder> -DGENERATOR=<g> -P CoreLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures)

function(configure leak expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} -G ${GENERATOR}
      -DVELTRANO_SOURCE=${VELTRANO_SOURCE} -DLEAK=${leak}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n[${leak}] a clean project failed to configure:\n${text}" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0)
    set(failures "${failures}\n[${leak}] configured although a core target reaches Qt" PARENT_SCOPE)
  else()
    string(FIND "${text}" "A core target reaches Qt through its links" at_message)
    string(FIND "${text}" "${expected}" at_chain)
    if(at_message EQUAL -1 OR at_chain EQUAL -1)
      set(failures "${failures}\n[${leak}] failed without naming \"${expected}\":\n${text}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

configure(none "")
configure(private "core_inner -> ui -> Qt6::Widgets")
configure(interface "core_base -> Qt6::Widgets")
configure(genex "core_inner -> ui -> Qt6::Widgets")
configure(library-file "core_base -> /usr/lib/libQt6Core.so")
configure(none "")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
