#include "ServicesTests.h"

#include "gui/app/AppTestMain.h"

int main(int argc, char** argv)
{
    return RunAppTests<ServicesTest>(argc, argv);
}
