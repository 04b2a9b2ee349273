# spiel_base64(FILE OUT_VAR): the file's bytes in base64, for data: URLs in
# the web page. Meant for small files (icons, symbol pictures): CMake works on
# the hexadecimal text one byte at a time.
function(spiel_base64 file out)
  file(READ ${file} hex HEX)
  spiel_base64_of_hex("${hex}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# spiel_base64_of_hex(HEX OUT_VAR): the bytes written as hexadecimal digits
# (a file's, a hash's) in base64.
function(spiel_base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  set(text "")
  set(at 0)
  while(at LESS bytes)
    set(group 0)
    set(count 0)
    foreach(i RANGE 2)
      math(EXPR index "${at} + ${i}")
      set(value 0)
      if(index LESS bytes)
        math(EXPR offset "${index} * 2")
        string(SUBSTRING "${hex}" ${offset} 2 pair)
        math(EXPR value "0x${pair}")
        math(EXPR count "${count} + 1")
      endif()
      math(EXPR group "(${group} << 8) | ${value}")
    endforeach()
    foreach(shift 18 12 6 0)
      math(EXPR sextet "(${group} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${sextet} 1 char)
      string(APPEND text "${char}")
    endforeach()
    # A last group of one or two bytes ends in padding.
    if(count EQUAL 1)
      string(REGEX REPLACE "..$" "==" text "${text}")
    elseif(count EQUAL 2)
      string(REGEX REPLACE ".$" "=" text "${text}")
    endif()
    math(EXPR at "${at} + 3")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# spiel_csp_hash(TEXT OUT_VAR): the source expression of a content security
# policy that allows an inline script or style sheet of exactly TEXT.
function(spiel_csp_hash text out)
  string(SHA256 hex "${text}")
  spiel_base64_of_hex(${hex} hash)
  set(${out} "'sha256-${hash}'" PARENT_SCOPE)
endfunction()
