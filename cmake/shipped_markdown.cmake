# The Markdown documents of the Windows packages, which hold a few files in one folder and not
# the source tree: each link to a document they ship points at it by the name it is shipped
# under; a list item that is a link to one they do not ship (the developers' documents of the
# README's "More") is dropped, and any other such link becomes its text alone.
#   caliber_ship_markdown(SOURCE OUTPUT SHIPPED...)
# SOURCE is relative to the project; each SHIPPED is "path=name", the path of a document
# relative to the project and the name it has in the package. Links with a scheme (https:) are
# left alone. OUTPUT is written with CR LF line ends.
function(caliber_ship_markdown source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  file(READ ${PROJECT_SOURCE_DIR}/${source} text)
  cmake_path(GET source PARENT_PATH base)
  # The targets of every link, each once: "](target" up to an anchor or the closing parenthesis.
  string(REGEX MATCHALL "\\]\\([^)#]+" targets "${text}")
  # Without their "](", whose bracket would keep the list from splitting.
  string(REPLACE "](" "" targets "${targets}")
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    cmake_path(APPEND base "${target}" OUTPUT_VARIABLE path)
    cmake_path(NORMAL_PATH path)
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" pattern "${target}")
    set(shipped_name "")
    foreach(shipped IN LISTS ARGN)
      string(REPLACE "=" ";" shipped "${shipped}")
      list(GET shipped 0 shipped_path)
      if(shipped_path STREQUAL path)
        list(GET shipped 1 shipped_name)
      endif()
    endforeach()
    if(NOT shipped_name STREQUAL "")
      # A link whose text is its target names the shipped file as well.
      string(REGEX REPLACE "\\[${pattern}\\]\\(${pattern}([#)])" "[${shipped_name}](${shipped_name}\\1"
             text "${text}")
      string(REGEX REPLACE "\\]\\(${pattern}([#)])" "](${shipped_name}\\1" text "${text}")
    else()
      # The item's first line and the lines indented under it.
      string(REGEX REPLACE "\n- \\[[^]\n]*\\]\\(${pattern}(#[^)]*)?\\)[^\n]*(\n  [^\n]*)*" ""
             text "${text}")
      string(REGEX REPLACE "\\[([^]\n]*)\\]\\(${pattern}(#[^)]*)?\\)" "\\1" text "${text}")
    endif()
  endforeach()
  string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
  file(WRITE ${output} "${text}")
endfunction()
