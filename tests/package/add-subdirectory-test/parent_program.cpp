// Calls into the parent's shared library.
void parentReport();

int main() {
  parentReport();
  return 0;
}
