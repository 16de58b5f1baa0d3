// The commands of the command line, one line each: ZANDRIFT_COMMAND(name,
// Adder), where Adder is the function of the command's own file that adds
// the subcommand to the application (see command_registry.h).
ZANDRIFT_COMMAND(design, AddDesignCommand)
ZANDRIFT_COMMAND(response, AddResponseCommand)
ZANDRIFT_COMMAND(order, AddOrderCommand)
ZANDRIFT_COMMAND(yield, AddYieldCommand)
ZANDRIFT_COMMAND(completion, AddCompletionCommand)
