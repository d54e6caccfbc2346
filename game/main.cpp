// zel-bricks: the brick-breaker's entry point (filled in by the platform entry point).
int main() { return 0; }
