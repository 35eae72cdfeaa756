# Writes CHANGELOG.md in Debian's changelog format, the form the changelog of a native package
# takes in /usr/share/doc (Debian Policy 12.7; lintian parses it). No Debian tool writes that
# format from another, hence this conversion. CHANGELOG.md keeps to a small form:
#   ## <version> (<YYYY-MM-DD HH:MM> UTC)
#   - an item, whose lines go on
#     indented by two spaces
# Each release becomes one entry signed by MAINTAINER (the package's Maintainer field); the
# newest must be VERSION, so that no release is packaged with a stale changelog.
function(caliber_write_debian_changelog markdown output package version maintainer)
  # Line by line without CMake lists, which would split a line at a semicolon or join lines
  # across an unbalanced bracket.
  # A trailer without an address would not parse at all; with an empty one the changelog stays
  # readable to Debian's tools, and lintian names the missing address as it does for the
  # Maintainer field.
  if(NOT maintainer MATCHES "<.*>$")
    string(APPEND maintainer " <>")
  endif()
  file(READ "${markdown}" rest)
  set(text "")
  set(release "")
  set(newest "")
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      set(line "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()
    if(line MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+ [0-9]+:[0-9]+) UTC\\)$")
      if(release)
        string(APPEND text "\n -- ${maintainer}  ${date}\n\n")
      endif()
      set(release "${CMAKE_MATCH_1}")
      if(NOT newest)
        set(newest "${release}")
      endif()
      # Debian's dates are RFC 5322 ones, weekday included.
      execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_2} UTC"
                      OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${markdown}: cannot read the date of ${release}")
      endif()
      string(APPEND text "${package} (${release}) unstable; urgency=medium\n\n")
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "${markdown}: a release heading is not \"## <version> (<YYYY-MM-DD HH:MM> UTC)\": ${line}")
    elseif(release AND line MATCHES "^(- |  )(.*)$")
      # Debian's changelog lines hold at most 80 characters (lintian's
      # debian-changelog-line-too-long); the markdown's, two fewer.
      string(LENGTH "${line}" length)
      if(length GREATER 78)
        message(FATAL_ERROR "${markdown}: a line under ${release} is longer than 78 characters: ${line}")
      endif()
      if(CMAKE_MATCH_1 STREQUAL "- ")
        string(APPEND text "  * ${CMAKE_MATCH_2}\n")
      else()
        string(APPEND text "    ${CMAKE_MATCH_2}\n")
      endif()
    elseif(release AND NOT line STREQUAL "")
      message(FATAL_ERROR "${markdown}: neither an item nor its continuation under ${release}: ${line}")
    endif()
  endwhile()
  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "${markdown}: the newest release is \"${newest}\", not ${version}")
  endif()
  string(APPEND text "\n -- ${maintainer}  ${date}\n")
  file(WRITE "${output}" "${text}")
endfunction()
