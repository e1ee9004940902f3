/* Takes no input and returns a constant zero, touching no state. */
int veltrano_core_layer_check(void) { return 0; }
