#include "Scanner.h"

LockedScanner LockScanner()
{
    static std::mutex mutex;
    static QuoteScanner scanner;
    return LockedScanner(mutex, scanner);
}
