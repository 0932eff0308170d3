# consumer.cmake: the consumer program as the test projects build it: C++11 with strict warnings.
# SPDX-License-Identifier: MIT
#
# It links to MMLib::MMLib alone, which brings the platform's headers with it
# and is all a program needs that uses only libMMLib's classes.
add_executable(consumer ${CMAKE_CURRENT_LIST_DIR}/consumer.cpp)
set_target_properties(consumer PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS OFF)
target_compile_options(consumer PRIVATE -Wall -Wextra -pedantic -Werror)
target_link_libraries(consumer PRIVATE MMLib::MMLib)
