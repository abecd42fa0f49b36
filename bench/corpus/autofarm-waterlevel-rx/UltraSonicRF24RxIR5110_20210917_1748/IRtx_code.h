
#define IRTX_CH           0xFF629D
#define IRTX_CH_MINUS     0xFFA25D
#define IRTX_CH_PLUS      0xFFE21D

#define IRTX_TRACK_PREV   0xFF22DD
#define IRTX_TRACK_NEXT   0xFF02FD
#define IRTX_PLAY_PAUSE   0xFFC23D

#define IRTX_VOL_MINUS    0xFFE01F
#define IRTX_VOL_PLUS     0xFFA857
#define IRTX_EQ           0xFF906F

#define IRTX_NUM_100      0xFF9867
#define IRTX_NUM_200      0xFFB04F
#define IRTX_NUM_0        0xFF6897
#define IRTX_NUM_1        0xFF30CF
#define IRTX_NUM_2        0xFF18E7
#define IRTX_NUM_3        0xFF7A85
#define IRTX_NUM_4        0xFF10EF
#define IRTX_NUM_5        0xFF38C7
#define IRTX_NUM_6        0xFF5AA5
#define IRTX_NUM_7        0xFF42BD
#define IRTX_NUM_8        0xFF4AB5
#define IRTX_NUM_9        0xFF52AD
