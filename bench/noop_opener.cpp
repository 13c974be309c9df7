// An opener that does nothing at all, linked statically: what a delivery costs when the
// opener itself costs as little as a process can, without the dynamic loader's start.
int main() { return 0; }
