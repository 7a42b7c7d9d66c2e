#ifndef VELMO_APP_DRIVER_H_
#define VELMO_APP_DRIVER_H_
#endif
