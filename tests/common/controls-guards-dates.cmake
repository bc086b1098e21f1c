# Input guards, date interval, period picker, currency converter, form rescaling.
