/*
 * Prints the program's name and ends with exit status 0.
 */
#include <iostream>

int main()
{
    std::cout << "Trivexa\n";
    return 0;
}
