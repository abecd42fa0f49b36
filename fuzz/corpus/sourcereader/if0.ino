‚#if 0
byte a[8] = {1, 1, 1, 1, 1, 1, 1, 1};
lcd.createChar(0, a);
#elif defined(BIG)
byte b[] = {2, 2, 2, 2, 2, 2, 2, 2};
#else
byte c[8] = {3, 3, 3, 3, 3, 3, 3, 3};
#endif
#if (false) // off
byte d[8] = {4, 4, 4, 4, 4, 4, 4, 4};
#endif
byte e[] = {5, 5, 5, 5, 5, 5};
