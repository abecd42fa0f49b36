#include <Arduino.h>
#include "stat.h"

//------------------------------------------ class HISTORY ----------------------------------------------------
int32_t HIST::last(void) {
    if (len == 0) return 0;
    uint8_t i = len - 1;
    if (index)
        i = index - 1;
    return queue[i];
}

int32_t HIST::read(void) {
    int32_t sum = 0;
    if (len == 0) return 0;
    if (len == 1) return queue[0];
    for (uint8_t i = 0; i < len; ++i) sum += queue[i];
    sum += len >> 1;                                // round the average
    sum /= len;
    return sum;
}

int32_t HIST::average(int32_t value) {
    update(value);
    return read();
}

void HIST::update(int32_t value) {
    if (len < max_len) {
        queue[len++] = value;
    } else {
        queue[index] = value;
        if (++index >= max_len) index = 0;          // Use ring buffer
    }
}

uint32_t HIST::dispersion(void) {
    if (len < 3) return 1000;
    uint32_t sum = 0;
    uint32_t avg = read();
    for (uint8_t i = 0; i < len; ++i) {
        int32_t q = queue[i];
        q -= avg;
        q *= q;
        sum += q;
    }
    sum += len >> 1;
    sum /= len;
    return sum;
}

//-------------------------------------------class Exponential average ----------------------------------------
int32_t EMP_AVERAGE::average(int32_t value) {
    uint8_t round_v = emp_k >> 1;
    update(value);
    return (emp_data + round_v) / emp_k;
}

void EMP_AVERAGE::update(int32_t value) {
    uint8_t round_v = emp_k >> 1;
    emp_data += value - (emp_data + round_v) / emp_k;
}

int32_t EMP_AVERAGE::read(void) {
    uint8_t round_v = emp_k >> 1;
    return (emp_data + round_v) / emp_k;
}

void SWITCH::init(uint8_t h_len, uint16_t off, uint16_t on) {
	EMP_AVERAGE::length(h_len);
    if (on < off) on = off;
    on_val    	= on;
    off_val   	= off;
    mode		= false;
}


bool SWITCH::changed(void) {
	if (sw_changed) {
		sw_changed = false;
		return true;
	}
	return false;
}

void SWITCH::update(uint16_t value) {
	uint16_t max_val = on_val  + (on_val  >> 1);
	uint16_t min_val = off_val - (off_val >> 1);
	value = constrain(value, min_val, max_val);
	uint16_t avg = EMP_AVERAGE::average(value);
	if (mode) {
		if (avg < off_val) {
			sw_changed	= true;
			mode		= false;
		}
	} else {
		if (avg > on_val) {
			sw_changed = true;
			mode 	= true;
		}
	}
}

