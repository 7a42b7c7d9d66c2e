#ifndef VELMO_APP_EXPAND_H_
#define VELMO_APP_EXPAND_H_
#endif
