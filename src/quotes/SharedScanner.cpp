#include "Scanner.h"

namespace orvex {

LockedScanner LockScanner()
{
    static std::mutex mutex;
    static QuoteScanner scanner;
    return LockedScanner(mutex, scanner);
}

} // namespace orvex
