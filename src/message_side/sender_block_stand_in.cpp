// Not built yet: the sender block's text, until the sender block screen keeps it.
#include <QString>

namespace tavelin {

QString SenderBlock;

}  // namespace tavelin
