// placeholder until the reverb parameter list lands
