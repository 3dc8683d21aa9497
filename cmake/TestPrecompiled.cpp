// The precompiled header of the test programs is built with this empty program.
int main()
{
    return 0;
}
