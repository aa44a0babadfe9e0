#include "CQUVAApp.h"

int main(int argc, char* argv[])
{
    pelloria::CQUVAApp app;
    return app.Run(argc, argv);
}
