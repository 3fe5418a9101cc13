/* floor_nothing: a static C program that does nothing, the floor of any program's start. */
int main(void) { return 0; }
