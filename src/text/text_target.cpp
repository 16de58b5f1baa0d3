// The console as a text target.
#include "text/text_target.h"

#include "platform/console.h"

namespace zd {

void ConsoleTarget::Put(std::string_view bytes) { console_.Write(bytes); }
void ConsoleTarget::EndLine() { console_.NewLine(); }
int ConsoleTarget::LineWidth() const { return kScreenColumns; }
int ConsoleTarget::Column() const { return console_.Column(); }

}  // namespace zd
