// parent_program.cpp: the program of the parent project, calling into its shared library.
// SPDX-License-Identifier: MIT
//
// Calls into the parent's shared library.
void parentReport();

int main() {
  parentReport();
  return 0;
}
