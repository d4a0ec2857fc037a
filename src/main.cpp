// Start-up: placeholder until the terminal backend lands.
int main() { return 0; }
